/*
 * Keeps every registered text and writes it into its control's own tooltip, or clears them all
 * while inactive.
 */
#include "platform/ui/ToolTipCtrl.h"

bool ToolTipCtrl::Create(QWidget* owner)
{
    m_owner = owner;
    return owner != nullptr;
}

void ToolTipCtrl::AddTool(QWidget* control, const QString& text)
{
    if (!control) return;
    m_tools.push_back({control, text});
    // m_active starts false, so a tool added before Activate(true) gets an empty tooltip.
    Apply(m_tools.back());
}

void ToolTipCtrl::Activate(bool active)
{
    m_active = active;
    for (const Tool& tool : m_tools) Apply(tool);
}

void ToolTipCtrl::Apply(const Tool& tool) const
{
    if (tool.control) tool.control->setToolTip(m_active ? tool.text : QString());
}
