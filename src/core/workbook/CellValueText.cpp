#include "core/workbook/CellValueText.h"
