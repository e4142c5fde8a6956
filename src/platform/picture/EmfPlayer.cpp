#include "platform/picture/EmfPlayer.h"
