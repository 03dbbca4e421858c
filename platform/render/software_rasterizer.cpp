/*
 * Tells from a GL renderer string whether drawing happens on the CPU, by looking for known
 * rasterizer names.
 */
#include "platform/render/software_rasterizer.hpp"

#include <algorithm>
#include <iterator>

namespace ft {

namespace {

constexpr std::string_view kSoftwareRasterizers[] = {"llvmpipe", "softpipe", "SwiftShader",
                                                     "Software Rasterizer"};

}  // namespace

bool NamesSoftwareRasterizer(std::string_view glRenderer) {
    // The match is case-sensitive and anywhere in the string, so "llvmpipe (LLVM)" counts.
    return std::any_of(std::begin(kSoftwareRasterizers), std::end(kSoftwareRasterizers),
                       [&](std::string_view s) { return glRenderer.find(s) != std::string_view::npos; });
}

}  // namespace ft
