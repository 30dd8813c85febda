#include "text/FontLookup.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <mutex>
#include <unordered_map>

bool FontDatabaseAvailable()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

bool IsFamilyInstalled(const std::string& family)
{
    if (family.empty() || !FontDatabaseAvailable()) return false;
    // Asking the database takes longer than setting a whole text; the fonts of a machine do
    // not change while the program runs, so each answer is kept.
    static std::mutex mutex;
    static std::unordered_map<std::string, bool> known;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = known.find(family);
    if (found != known.end()) return found->second;
    const bool installed = QFontDatabase::hasFamily(QString::fromStdString(family));
    known.emplace(family, installed);
    return installed;
}

std::string FallbackMessage(const std::string& family)
{
    return "font family '" + family + "' is not installed; " + kFallbackFamily + " is used instead";
}

ResolvedFont ResolveFont(const FontChoice& choice)
{
    ResolvedFont resolved;
    if (!FontDatabaseAvailable()) {
        resolved.message = "installed fonts cannot be looked up here (no GUI application)";
        return resolved;
    }
    resolved.ok = true;
    resolved.family = choice.family;
    if (!IsFamilyInstalled(choice.family)) {
        resolved.fellBack = true;
        resolved.family = kFallbackFamily;
        resolved.message = FallbackMessage(choice.family);
    }
    QFont font(QString::fromStdString(resolved.family));
    font.setPixelSize(choice.pixelSize);
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    // One bit a pixel: no grey edges, and outlines fitted to the pixel grid.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    resolved.font = font;
    return resolved;
}
