/*
 * Builds JSON text by hand. JsonString quotes and escapes a string, and JsonArray joins values
 * that are already JSON. JsonObject keeps its members in insertion order, each value stored as
 * finished JSON text. The Add overloads format a value and hand it to AddRaw, and Text writes the
 * members out, quoting each key through JsonString. Text given to AddRaw or JsonArray is inserted
 * as it is.
 */
#include "cli/JsonText.h"

#include <cstdio>

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20 || byte >= 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string JsonArray(const std::vector<std::string>& values)
{
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        // No comma goes before the first value, so an empty vector gives [].
        if (i > 0) out += ',';
        out += values[i];
    }
    out += ']';
    return out;
}

JsonObject& JsonObject::Add(std::string_view key, std::string_view text)
{
    return AddRaw(key, JsonString(text));
}

JsonObject& JsonObject::Add(std::string_view key, long long number)
{
    return AddRaw(key, std::to_string(number));
}

JsonObject& JsonObject::Add(std::string_view key, bool flag)
{
    return AddRaw(key, flag ? "true" : "false");
}

JsonObject& JsonObject::Add(std::string_view key, const JsonObject& object)
{
    return AddRaw(key, object.Text());
}

JsonObject& JsonObject::AddRaw(std::string_view key, std::string json)
{
    // A key given twice keeps its last value: a command may correct what it said first.
    for (auto& member : m_members) {
        // A replaced key keeps the place it had when first added.
        if (member.first == key) {
            member.second = std::move(json);
            return *this;
        }
    }
    m_members.emplace_back(std::string(key), std::move(json));
    return *this;
}

std::string JsonObject::Text() const
{
    std::string out = "{";
    // Members come out in the order they were first added; an object with no members gives {}.
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        if (i > 0) out += ',';
        out += JsonString(m_members[i].first);
        out += ':';
        out += m_members[i].second;
    }
    out += '}';
    return out;
}
