#pragma once
// Portrait fit of the main camera: a screen narrower than 1080:1920 gets a larger
// orthographic size so the whole design width stays visible; wider screens keep the
// designed height and show more at the sides.
#include "platform/engine/Component.h"

namespace Tovaro {

class TovaroCamera : public Engine::Component {
public:
    static void Register();

    float standard_width = 1080;
    float standard_height = 1920;
    float device_width = 0;
    float device_height = 0;

    // The orthographic size that shows the design width on a device of this size.
    static float FitOrthographicSize(float designSize, float deviceWidth, float deviceHeight,
                                     float standardWidth = 1080, float standardHeight = 1920);

    void Awake() override;
    void ReadFields(const Engine::FieldReader& f) override;
};

} // namespace Tovaro
