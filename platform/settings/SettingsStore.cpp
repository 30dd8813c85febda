/*
 * Keeps string values in a QSettings object, either the platform's per-user store for an
 * organisation and application or a chosen INI file, and addresses each value by a key of the form
 * section/entry. Reads fall back to the caller's default, and each write is flushed to disk at
 * once so that its success can be reported.
 */
#include "platform/settings/SettingsStore.h"

#include <QSettings>
#include <QStringList>

namespace {

QString Key(const std::string& section, const std::string& entry)
{
    // The slash is the QSettings group separator, so a section becomes a group holding its
    // entries.
    return QString::fromStdString(section) + '/' + QString::fromStdString(entry);
}

} // namespace

SettingsStore::SettingsStore(const std::string& organisation, const std::string& application)
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QString::fromStdString(organisation),
                                             QString::fromStdString(application)))
{
}

SettingsStore::SettingsStore(const std::string& iniPath)
    : m_settings(std::make_unique<QSettings>(QString::fromStdString(iniPath), QSettings::IniFormat))
{
}

SettingsStore::~SettingsStore() = default;

std::string SettingsStore::GetProfileString(const std::string& section, const std::string& entry,
                                            const std::string& defaultValue) const
{
    const QVariant value = m_settings->value(Key(section, entry));
    // An invalid variant means the key is absent, whether the section or only the entry is
    // missing.
    if (!value.isValid()) return defaultValue;
    // An unquoted value with commas, as a hand-edited file may hold ("0, 0"), reads as a
    // list; it is still the one text that was meant.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", ")).toStdString();
    return value.toString().toStdString();
}

bool SettingsStore::WriteProfileString(const std::string& section, const std::string& entry,
                                       const std::string& value)
{
    m_settings->setValue(Key(section, entry), QString::fromStdString(value));
    // Writing to disk now, rather than at some later sync, is what lets status tell whether this
    // value reached the store.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

std::string SettingsStore::FileName() const
{
    return m_settings->fileName().toStdString();
}
