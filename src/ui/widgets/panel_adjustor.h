#pragma once
// Markers the scenes place on objects; they carry no behaviour of their own.
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class PanelAdjustor : public Component {};

class NavbarSimpleAdjust : public Component {
 public:
  TransformRef<RectTransform> navbarObj, howPlayObj, preferObj, dictBtnObj;
};

class Unlock : public Component {};

class ConnectableDot : public Component {};

}  // namespace qv
