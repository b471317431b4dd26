#pragma once
namespace vt {
void registercentralityhandlers();
}
