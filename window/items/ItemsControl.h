#pragma once
// The window's designs: the Items window (F3 and the window menu), made when first asked for
// and kept on the newest screen; "Save Design..." and "Open Design..." (a screen kept as its
// items and base); "Copy as command" (the quillon-cli line that renders the newest screen).
#include "screen/Screen.h"

#include <functional>
#include <map>
#include <string>

class ItemsWindow;
class Prompts;
class QWidget;

// What the designs need of the main window.
class ItemsOwner
{
public:
    virtual ~ItemsOwner() = default;
    virtual QWidget* Widget() = 0;
    virtual Prompts& GetPrompts() const = 0;
    // The newest stored screen (the canvas's while none is stored).
    virtual Screen NewestScreen() const = 0;
    // Stores screen as a new screen of the history, its file's name in the caption; false
    // when no screen can be stored now.
    virtual bool StoreOpenedDesign(const Screen& screen, const std::string& fileName) = 0;
    // A short note in the status strip.
    virtual void ShowItemsNote(const std::string& text) = 0;
    // The newest screen is kept in a file: closing need not ask about the screens stored so far.
    virtual void ScreensSaved() = 0;
    // The user chose the row of this item; typed a sample value.
    virtual void ItemChosenInList(int /*index*/) {}
    virtual void SamplesChanged() {}
};

class ItemsControl
{
public:
    explicit ItemsControl(ItemsOwner& owner) : m_owner(owner) {}
    ItemsControl(const ItemsControl&) = delete;
    ItemsControl& operator=(const ItemsControl&) = delete;

    // Shows the Items window, raised and active, on the newest screen.
    void OnItems();
    // The history changed (a store, a roll back, a redo): the window follows it.
    void ScreensChanged();
    void OnSaveDesign();
    void OnOpenDesign();
    void OnCopyAsCommand();
    // The row of this item selected (none for -1), while the window exists; it does not tell
    // back.
    void ShowSelectedRow(int index);
    // The sample values typed for the templates (none before the window is made).
    std::map<std::string, std::string, std::less<>> Samples() const;

    ItemsWindow* Window() const { return m_window; }

private:
    ItemsOwner& m_owner;
    ItemsWindow* m_window = nullptr; // a child of the main window
};
