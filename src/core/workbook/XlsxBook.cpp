#include "core/workbook/Workbooks.h"
