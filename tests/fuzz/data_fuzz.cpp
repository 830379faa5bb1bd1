// Random contents of "data.txt", the progress record.
#include "tests/fuzz/record_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::checkLoader(data, size, classFunction::kDataFile, classFunction::loadLocalData,
                    classFunction::completeLocalData);
  return 0;
}
