#pragma once

#include "core/Collection.h"
#include "styles/Layout.h"

// The open styles, one Layout per open web page project, keyed by style name.
class Layouts : public Collection<Layout> {};
