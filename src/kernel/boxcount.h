// How many message boxes have been shown: a caller tells by it whether a
// refusal has been explained (kernel/message.h, nachricht).
#pragma once

#include <cstdint>

std::uint64_t boxes_shown();
