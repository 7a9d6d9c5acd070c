#include "battlefield/ParcelRow.h"
