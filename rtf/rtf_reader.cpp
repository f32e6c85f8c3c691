#include "rtf_reader.h"

namespace radixel::rtf {

Document ReadRtf(std::string_view)
{
    return {};
}

} // namespace radixel::rtf
