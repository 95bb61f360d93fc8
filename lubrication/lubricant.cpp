// Lubricant property evaluator. Not yet in place: properties stay as they are.
#include "lubrication/lubrication.h"

void keld7() {}
