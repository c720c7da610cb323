// Everything a window of the program uses from the forms layer.
#pragma once

#include "platform/forms/app.h"
#include "platform/forms/color.h"
#include "platform/forms/controls.h"
#include "platform/forms/design.h"
#include "platform/forms/font.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/timer.h"
#include "platform/forms/units.h"
