#pragma once
// The fuzz targets: each takes one input and must return 0 without a crash,
// a hang or an allocation beyond what the input can hold. fuzz_<name>.cpp
// defines vtfuzz_<name>; built with VT_LIBFUZZER it is also the libFuzzer
// entry point of its own program.
#include <cstddef>
#include <cstdint>

int vtfuzz_tdmatbody(const std::uint8_t* data, std::size_t size);
