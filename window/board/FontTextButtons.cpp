// The board's font and text buttons: "Write Font to Target" sends the built-in glyph font,
// "Send Text to Target for Update" has the board draw the barcode text box's text in it at
// the typed position.
#include "barcode/GlyphFont.h"
#include "board/BoardExchanges.h"
#include "platform/text/Coords.h"
#include "platform/ui/Prompts.h"
#include "res/ResourceIds.h"
#include "window/board/BoardFontDialog.h"
#include "window/board/DialogBoardEvents.h"
#include "window/board/FontIconButtons.h"

#include <algorithm>

static_assert(GlyphCount == kFontGlyphCount && GlyphRecordSize == kGlyphBytes,
              "the font download sends the built-in glyphs as they are");

void FontIconButtons::OnClickedButtonWriteFont()
{
    // The font "Board Font..." chose (the built-in one until another is chosen); one that
    // cannot be made (a glyph font file gone) is said, and nothing is sent.
    const BoardFont font = BoardFontOfSetting(LoadBoardFontSetting(m_window.GetSettings()));
    if (!font.ok) {
        m_window.GetPrompts().MessageBox(font.message);
        return;
    }
    m_fontGlyphs = font.glyphs;
    m_window.UpdateData(true);
    // The download shows the window first, then its status after every glyph.
    DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_WRITE_FONT);
    WriteFont(m_fontGlyphs, events);
}

void FontIconButtons::OnClickedButtonSendText()
{
    m_window.UpdateData(true);
    m_window.RedrawWindow();
    const Point at = ParseCoords(m_window.PlacementCoords());
    m_window.UpdateData(true);
    BoardResult result;
    {
        DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_SEND_TEXT);
        result = SendTextUpdate(at.x, at.y, m_window.TextToSend(), events);
    }
    // The board draws one line in its own font: said where the canvas shows another.
    const std::string note = m_window.SendTextNote();
    if (result.passed && !note.empty()) {
        std::string command = m_window.GetDlgItemText(IDC_BUTTON_SEND_TEXT);
        std::erase(command, '&');
        m_window.ShowLastBoardCommand(command, "sent, but " + note);
    }
}
