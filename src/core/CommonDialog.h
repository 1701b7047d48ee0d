#pragma once

#include <memory>

class cCommonDialog;

// The one common-dialog object of the file dialogs, created when first needed.
inline std::shared_ptr<cCommonDialog> oCommonDialog;
