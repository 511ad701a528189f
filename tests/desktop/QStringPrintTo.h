#pragma once

#include <ostream>

#include <QString>

// GoogleTest shows Qt strings as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
