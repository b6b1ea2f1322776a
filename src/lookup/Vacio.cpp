// placeholder until the lookup engine lands
