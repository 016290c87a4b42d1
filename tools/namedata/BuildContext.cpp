#include "BuildContext.h"

#include <iostream>

namespace namedata {

void BuildContext::note(const std::string& message) const
{
    std::cout << "namedata: " << message << '\n' << std::flush;
}

void BuildContext::warn(const std::string& message)
{
    ++warnings_;
    std::cerr << "namedata: warning: " << message << '\n' << std::flush;
}

void BuildContext::fail(const std::string& message)
{
    std::cerr << "namedata: error: " << message << '\n' << std::flush;
}

} // namespace namedata
