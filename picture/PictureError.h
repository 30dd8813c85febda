#pragma once
// Why a picture could not be read, and the message that tells the user.
#include <string>

enum class PictureError
{
    None,
    Missing,       // no such file
    Unreadable,    // not a regular file, or it cannot be opened or read
    FileTooLarge,  // more bytes than the reader takes
    Unsupported,   // not in a picture format the program reads
    TooManyPixels, // claims more pixels than are ever decoded
    Damaged,       // the reader failed, or the picture's data ends early
};

struct PictureProblem
{
    PictureError error = PictureError::None;
    std::string detail;   // the reader's reason, when it gave one
    int claimedWidth = 0; // for TooManyPixels
    int claimedHeight = 0;
};

// "Cannot import "name": ..." naming the file (its name, not the whole path) and the reason.
std::string PictureProblemMessage(const std::string& fileName, const PictureProblem& problem);
