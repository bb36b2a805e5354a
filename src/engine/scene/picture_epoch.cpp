/*
 * Keeps one process-wide counter that Bump raises and value reads.
 */
#include "engine/scene/picture_epoch.h"

namespace qv {
namespace {

uint64_t g_epoch = 1;

}  // namespace

void PictureEpoch::Bump() { ++g_epoch; }

uint64_t PictureEpoch::value() { return g_epoch; }

}  // namespace qv
