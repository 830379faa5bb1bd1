// Random contents of "options.txt", the settings record.
#include "tests/fuzz/record_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::checkLoader(data, size, classFunction::kOptionsFile, classFunction::loadOptions,
                    classFunction::completeOptions);
  return 0;
}
