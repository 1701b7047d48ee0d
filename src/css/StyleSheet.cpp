#include "css/StyleSheet.h"
