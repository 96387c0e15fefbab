#pragma once

#include "../support/ScratchFolder.h"

// A fresh folder under the system's temporary folder, removed with everything in it.
using TempFolder = qvtest::ScratchFolder;
