#pragma once

// The longest entry a prompt takes.
#include "util/EntryLength.h"
