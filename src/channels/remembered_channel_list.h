#pragma once

#include "channels/channel_list_input.h"

class Preferences;

// The choices of the last channel list written, so that the next one starts from them. Before
// the first, the map's own table and its usual file, within a day's drive and a radio's worth of
// repeaters; the owner's DMR ID and callsign as the settings keep them.
ChannelListInput rememberedChannelListInput(const Preferences& preferences, RepeaterSource mapSource);

// Keeps the choices of a list about to be written: the place and limits as typed, the tables and
// the file, and for a codeplug whose radio it is for.
void rememberChannelListInput(Preferences& preferences, const ChannelListInput& input,
                              const ChannelListRequest& request);
