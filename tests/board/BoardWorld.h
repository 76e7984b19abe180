#pragma once

#include "support/BoardDriver.h"

/// A fresh board window over scripted seams, its program folder a temporary folder.
using BoardWorld = BoardDriver;
