#pragma once
// A dialog's tooltips: texts registered for its controls in order, shown while the control
// is active. Qt tracks the hovering itself, so relaying events is not needed.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

class ToolTipCtrl
{
public:
    struct Tool
    {
        QPointer<QWidget> control;
        QString text;
    };

    // Prepares the control for the owner window; false when there is no owner.
    bool Create(QWidget* owner);
    bool IsCreated() const { return !m_owner.isNull(); }

    void AddTool(QWidget* control, const QString& text);
    // Shows the registered texts on hover (true) or none (false).
    void Activate(bool active);
    bool IsActive() const { return m_active; }

    // The tools in the order they were registered.
    const std::vector<Tool>& Tools() const { return m_tools; }

private:
    void Apply(const Tool& tool) const;

    QPointer<QWidget> m_owner;
    std::vector<Tool> m_tools;
    bool m_active = false;
};
