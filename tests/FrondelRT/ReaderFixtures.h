// Small tree-definition fixtures for the reader tests, written as text
// descriptions and compiled by the FDL writer.
#ifndef READER_FIXTURES_H
#define READER_FIXTURES_H

#include <cstdint>
#include <string>
#include <vector>

#include "FdlWriter.h"

// A curve text whose range and end points tell the slots apart: min = k,
// max = k + 1, var = k / 8, running from y0 to y1.
inline std::string CurveText(int k, float y0, float y1)
{
    return "\"BezierSpline " + std::to_string(k) + " " + std::to_string(k + 1) + " " +
           std::to_string(k / 8.0) + " { 2 0 " + std::to_string(y0) + " 1 0 0.1 1 " +
           std::to_string(y1) + " 1 0 0.1 }\"";
}

// Every section and every field of the format, each set away from its default.
inline std::string FullDescription()
{
    return std::string(R"(
begin_file
header "__QorFdl_02_"
general
  branchTextureName "bark/Oak.png"
  lodFarDistance 900.5
  lodEnabled 1
  lodNearDistance 12.25
  ignored2004 77
  seed 4321
  size 35.5
  sizeVariance 2.5
  branches 2
    level
      sides 7
      segments 5
      childStart 0.125
      childEnd 0.875
      childDensity 1.5
      uTexScale 2.5
      vTexScale 3.5
      uTexAbsolute 0
      vTexAbsolute 1
      jitterCurve )") + CurveText(0, 0.1f, 0.2f) + R"(
      gravityCurve )" + CurveText(1, 0.2f, 0.3f) + R"(
      flexCurve )" + CurveText(2, 0.3f, 0.4f) + R"(
      flexProfileCurve )" + CurveText(3, 0.4f, 0.5f) + R"(
      lengthCurve )" + CurveText(4, 0.5f, 0.6f) + R"(
      radiusCurve )" + CurveText(5, 0.6f, 0.7f) + R"(
      taperCurve )" + CurveText(6, 0.7f, 0.8f) + R"(
      angleCurve )" + CurveText(7, 0.8f, 0.9f) + R"(
      bendProfileCurve )" + CurveText(8, 0.9f, 0.1f) + R"(
    end_level
    level
      sides 4
    end_level
  end_branches
end_general
leaf
  tipThreshold 0.5
  tipAncestorLevels 2
  tipProbability 0.25
  ignored3003 1
  ignored3004 9.5
  ignored3005 8.5
  ignored3006 0
  spacingFactor 0.75
  spacingMode 1
  dimming 0
  dimmingAmount 0.5
  textures 0 2
    texture 0
      isTipTexture 1
      color 0.1 0.2 0.3
      normalBend 0.6
      fileName "leaves/a.tga"
      pivot 0.25 0.5 0.125
      leafSize 0.2 0.3 0.4
      scaledSize 5.5 6.5 7.5
      ignored4007 3.5
    end_texture
    texture 0
      fileName "leaves/b.tga"
    end_texture
  end_textures 0
end_leaf
wind
  direction 0 1 0
  swayTerms 1.5 2.5 3.5
  rockTerms 4.5 5.5 6.5
  swayResponse 0.25 0.75 0.5
  rockResponse 0.125 0.375 0.5
  strength 0.625
  windEnabled 1
end_wind
end_file
)";
}

inline std::vector<uint8_t> Compile(const std::string& description)
{
    return CFdlWriter::FromDescription(description);
}

// The smallest valid file: one general section with one field.
inline std::string MinimalDescription()
{
    return "begin_file header \"__QorFdl_02_\" general seed 5 end_general end_file";
}

#endif
