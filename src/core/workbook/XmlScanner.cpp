#include "core/workbook/XmlScanner.h"
