#pragma once
// Files a user might hand the window during a random run: documents whole and damaged, raw
// panel dumps, bitmap files, names that lead nowhere, and places to save to that refuse.
#include <QTemporaryDir>

#include <cstdint>
#include <random>
#include <string>

class SoakFiles
{
public:
    // Used: some files and folders are made unreadable or unwritable (which does not keep
    // out the superuser). Ignored: none is, so that a run gives the same for every user.
    enum class Permissions
    {
        Used,
        Ignored,
    };
    explicit SoakFiles(Permissions permissions = Permissions::Used);
    bool IsValid() const { return m_dir.isValid(); }

    // A freshly made file to load (or the path of something that is no loadable file) and
    // a word for the report saying what kind it is.
    struct Pick
    {
        std::string path;
        const char* kind;
    };
    Pick FileToLoad(std::mt19937_64& rng);
    // A path to save to: mostly a fresh or existing file in a writable folder, sometimes a
    // place where no file can be made.
    Pick PlaceToSave(std::mt19937_64& rng);

private:
    std::string Path(const std::string& name) const;
    std::string NextName(const char* extension);

    QTemporaryDir m_dir;
    Permissions m_permissions;
    std::string m_readOnlyDir;
    std::string m_blockingFile; // a plain file used as if it were a folder
    unsigned m_counter = 0;
};
