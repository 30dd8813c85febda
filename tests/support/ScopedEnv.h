#pragma once
// Sets or clears an environment variable for the lifetime of the object, then puts back
// what was there: a test that needs a variable one way says so itself instead of skipping
// when the run around it sets it the other way.
#include <cstdlib>
#include <optional>
#include <string>

class ScopedEnv
{
public:
    // No value clears the variable.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};
