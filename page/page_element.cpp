#include "page/page_element.h"

namespace tarq {

PageElement::~PageElement() = default;

void PageElement::Draw(const PagePoint& /*origin*/, Renderer& /*renderer*/) const {}

} // namespace tarq
