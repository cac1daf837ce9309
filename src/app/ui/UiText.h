// Text handed from the program's strings to Qt's widgets.
#pragma once

#include <QString>
#include <string>

// A UTF-8 string as Qt's text.
inline QString Q(const std::string& text) { return QString::fromStdString(text); }
