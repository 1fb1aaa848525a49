/*
 * Defines the interface's virtual destructor, through which backends are destroyed.
 */
#include "playback/audiobackend.h"

AudioBackend::~AudioBackend() = default;
