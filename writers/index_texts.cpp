#include "writers/index_texts.h"
