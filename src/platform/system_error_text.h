#pragma once

#include <cstring>
#include <string>

// The system's words for an error number in English, as every other text of the app, whatever the
// locale: strerror() speaks the locale's language, and a failure would read half in one language
// and half in another.
inline std::string systemErrorText(int error)
{
    if (const char* text = strerrordesc_np(error))
        return text;
    return "error " + std::to_string(error);
}
