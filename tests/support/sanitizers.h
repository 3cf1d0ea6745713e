#pragma once
// Whether the tests were built with AddressSanitizer, whose shadow memory
// reserves more address space than any limit a test sets: such tests skip
// themselves there.

namespace varlok::test {

constexpr bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

}  // namespace varlok::test
