#pragma once
// The browser build has no FFmpeg: the video system's one call into its log is a no-op there.
#define AV_LOG_QUIET -8
static inline void av_log_set_level(int) {}
