#include "core/workbook/ZipArchive.h"
