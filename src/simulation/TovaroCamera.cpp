/*
 * Computes the camera's orthographic size in Awake from the screen's aspect ratio and publishes it
 * through the shared ResolutionAdapter. Values read by ReadFields count only if they arrive before
 * Awake.
 */
#include "simulation/TovaroCamera.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "simulation/ResolutionAdapter.h"

namespace Tovaro {

void TovaroCamera::Register() {
    if (!Engine::ComponentRegistry::IsRegistered("TovaroCamera"))
        Engine::ComponentRegistry::Register<TovaroCamera>("TovaroCamera");
}

float TovaroCamera::FitOrthographicSize(float designSize, float deviceWidth, float deviceHeight, float standardWidth,
                                        float standardHeight) {
    // A degenerate window (minimised, not yet sized) keeps the design view.
    if (deviceWidth <= 0 || deviceHeight <= 0 || standardWidth <= 0 || standardHeight <= 0) return designSize;
    const float deviceAspect = deviceWidth / deviceHeight;
    const float designAspect = standardWidth / standardHeight;
    // A 1080 x 2400 screen has aspect 0.45 against 0.5625, so 9.6 grows by 1.25 to 12, and 2 * 12
    // * 0.45 is again 10.8 units of width.
    if (deviceAspect < designAspect) return designSize * (designAspect / deviceAspect);
    return designSize;
}

void TovaroCamera::Awake() {
    Engine::Vector2 screen{standard_width, standard_height};
    if (auto* s = scene()) screen = s->screenSize();
    device_width = screen.x;
    device_height = screen.y;
    auto* camera = GetComponent<Engine::Camera>();
    if (camera == nullptr) return;
    // The camera's own size is both input and output, so on a narrow screen a second run would
    // enlarge it again.
    camera->orthographicSize =
        FitOrthographicSize(camera->orthographicSize, device_width, device_height, standard_width, standard_height);
    ResolutionAdapter::OrthoGraphicSize = camera->orthographicSize;
}

void TovaroCamera::ReadFields(const Engine::FieldReader& f) {
    f.Read("standard_width", standard_width);
    f.Read("standard_height", standard_height);
}

} // namespace Tovaro
