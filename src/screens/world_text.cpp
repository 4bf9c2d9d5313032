#include "screens/world_text.h"

#include "platform/gamex.h"

