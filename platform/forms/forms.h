#pragma once
// Everything of the forms layer at once.
#include "platform/forms/application.h"
#include "platform/forms/components.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/graphics.h"
#include "platform/forms/menus.h"
#include "platform/forms/script.h"
