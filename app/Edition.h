#pragma once
// The fiscal year this executable is fixed to; each edition links its own unit.
int kovraEditionYear();
