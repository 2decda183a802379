#include "ui/common/vqScreenTurn.h"

int screenTurnCode = 0;
