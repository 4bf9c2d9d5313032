// The desktop and window icons: Wemble in front of an icy disc, at every size
// the desktop asks for, and once as SVG for the scalable entry.
#include <cairo-svg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "asset_job.h"
#include "art_kit.h"
#include "penguin_rig.h"

namespace assetgen {

namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Draws the icon into a size x size square.
void DrawIcon(cairo_t* cr, double size) {
    using namespace art;
    const double c = size / 2;
    // the disc: deep ice at the rim, pale toward the light at the upper left
    cairo_pattern_t* sky = cairo_pattern_create_radial(c * 0.7, c * 0.6, size * 0.05, c, c, size * 0.5);
    cairo_pattern_add_color_stop_rgb(sky, 0, palette::kIcePale.r, palette::kIcePale.g, palette::kIcePale.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, palette::kIce.r, palette::kIce.g, palette::kIce.b);
    cairo_arc(cr, c, c, size * 0.47, 0, 2 * 3.14159265358979);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    cairo_set_line_width(cr, std::max(1.0, size / 32));
    SetColour(cr, palette::kIceDeep);
    cairo_stroke(cr);
    // a snow bank for him to stand on, clipped to the disc
    cairo_save(cr);
    cairo_arc(cr, c, c, size * 0.47 - size / 64, 0, 2 * 3.14159265358979);
    cairo_clip(cr);
    EllipsePath(cr, c, size * 0.92, size * 0.55, size * 0.16);
    SetColour(cr, palette::kSnow);
    cairo_fill(cr);
    // Wemble, a little turned toward the viewer, umbrella on his back
    PenguinPose pose;
    pose.flipperFront = 40;
    pose.eyes = Eyes::Happy;
    pose.scarfTail = 35;
    pose.lookX = 0.6;
    DrawPenguin(cr, pose, WembleStyle(), c, size * 0.85, size / 145.0, 1);
    cairo_restore(cr);
}

bool WriteSvgIcon(const std::string& path) {
    const double size = 256;
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), size, size);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    DrawIcon(cr, size);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

AssetGroup IconArt() {
    AssetGroup group{"icons", {}};
    for (int size : kIconSizes) {
        PictureSpec pic;
        pic.name = "Icons\\skivvle-" + std::to_string(size) + ".png";
        pic.width = pic.height = size;
        pic.draw = [size](cairo_t* cr) { DrawIcon(cr, size); };
        group.jobs.push_back(PictureJob(std::move(pic)));
    }
    group.jobs.push_back({"Icons\\skivvle.svg", WriteSvgIcon});
    return group;
}

}  // namespace assetgen
