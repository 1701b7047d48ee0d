#include "styles/Styles.h"

void Styles::InitStyles() {}
