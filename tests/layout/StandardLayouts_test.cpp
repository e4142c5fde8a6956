#include "layout/standard/StandardLayouts.h"
#include <gtest/gtest.h>
