#pragma once
// JSON text for --json: one object a command, built member by member. Values are kept as
// their JSON text, so that objects and arrays nest without a document model.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// text as a JSON string. Bytes that are not ASCII are taken as Latin-1 (a board's version
// text may hold any byte) and written as \u escapes, so the output is always valid UTF-8.
std::string JsonString(std::string_view text);

// A JSON array of values already in JSON form.
std::string JsonArray(const std::vector<std::string>& values);

class JsonObject
{
public:
    JsonObject& Add(std::string_view key, std::string_view text);
    JsonObject& Add(std::string_view key, const char* text)
    {
        return Add(key, std::string_view(text));
    }
    JsonObject& Add(std::string_view key, long long number);
    JsonObject& Add(std::string_view key, int number)
    {
        return Add(key, static_cast<long long>(number));
    }
    JsonObject& Add(std::string_view key, bool flag);
    JsonObject& Add(std::string_view key, const JsonObject& object);
    // A member whose value is JSON text already (an array).
    JsonObject& AddRaw(std::string_view key, std::string json);

    bool Empty() const { return m_members.empty(); }
    std::string Text() const;

private:
    std::vector<std::pair<std::string, std::string>> m_members;
};
