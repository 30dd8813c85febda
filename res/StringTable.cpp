/*
 * Maps a resource string id to its text, empty when unknown.
 */
#include "res/StringTable.h"
#include "res/ResourceIds.h"

std::string LoadResString(int id)
{
    switch (id) {
    case IDS_ABOUTBOX:
        return "&About Quillon...";
    default:
        return {};
    }
}
