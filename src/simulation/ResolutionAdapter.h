#pragma once
// The design view: 10.8 x 19.2 world units (1080 x 1920 pixels at 100 per unit).
namespace Tovaro {

class ResolutionAdapter {
public:
    static constexpr float DesignOrthoGraphicSize = 9.6f;
    static constexpr float DesignCameraWidth = 10.8f;

    static inline float HorizontalScale = 1.0f;
    static inline float VerticalScale = 1.0f;
    static inline float OrthoGraphicSize = DesignOrthoGraphicSize;
    static inline float CameraWidth = DesignCameraWidth;
};

} // namespace Tovaro
