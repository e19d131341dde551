#pragma once
// A piece of a WHERE clause handed from one routine to another: the data
// layer's SQL text with its bound values (db::SqlText).
#include "platform/db/SqlText.h"

namespace kovra {

using CondicionSql = db::SqlText;

} // namespace kovra
