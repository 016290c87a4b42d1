#pragma once

#include "text/Gbk.h"

#include <QString>
#include <string>

namespace quelmo {

// The window side of the GBK boundary: the core speaks GBK bytes, Qt speaks
// QString. A character GBK cannot hold becomes "?" on the way in.
inline QString fromGbk(const std::string& gbkText)
{
    return QString::fromStdString(gbkToUtf8(gbkText));
}

inline std::string toGbk(const QString& text)
{
    return utf8ToGbk(text.toStdString());
}

} // namespace quelmo
