#pragma once

#include "core/Collection.h"
#include "project/WebPage.h"

// The open web page projects, keyed "WebPage " and a running number.
class WebPages : public Collection<WebPage> {};
