#include "project/WebPages.h"
