#pragma once
// The sub type of an activity record, read from its name.
#include "services/server/activity_detail.h"

namespace qv {

inline ActivitySubType GetActivitySubType(const ActivityDetail& activity) {
  return activity.GetSubType();
}

}  // namespace qv
